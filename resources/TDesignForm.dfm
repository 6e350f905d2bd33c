object DesignForm: TDesignForm
  Left = 0
  Top = 0
  BorderIcons = [biMinimize, biMaximize]
  Caption = 'Design'
  ClientHeight = 434
  ClientWidth = 632
  Color = clWhite
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = False
  OnResize = FormResize
  object DesignPaintBox: TDesignPaintBox
    Left = 0
    Top = 0
    Width = 632
    Height = 434
    Align = alClient
    Color = clWhite
    ParentColor = False
    OnMouseDown = DesignPaintBoxMouseDown
    OnPaint = DesignPaintBoxPaint
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object CopyGrahic1: TMenuItem
        Caption = 'Copy Grahic'
        OnClick = CopyGrahic1Click
      end
      object SaveGraphic1: TMenuItem
        Caption = 'Save Graphic'
        OnClick = SaveGraphic1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
  end
  object ElementPopupMenu: TPopupMenu
    OnPopup = ElementPopupMenuPopup
    object Properties1: TMenuItem
      Caption = 'Properties'
      OnClick = Properties1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Delete1: TMenuItem
      Caption = 'Delete'
      OnClick = Delete1Click
    end
  end
  object SaveGraphicsDialog: TSaveDialog
    DefaultExt = 'bmp'
    Filter = 'Bitmap Files|*.bmp'
  end
end
