object SpectrumForm1: TSpectrumForm1
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  Caption = 'Spectrum Display 1'
  ClientHeight = 411
  ClientWidth = 649
  Color = clSilver
  Menu = MainMenu2
  Position = poDesktopCenter
  Visible = False
  OnResize = FormResize
  OnShow = FormShow
  object SpecCntrlPanel: TPanel
    Left = 0
    Top = 0
    Width = 131
    Height = 411
    Align = alLeft
    object GroupBox2: TGroupBox
      Left = 4
      Top = 4
      Width = 123
      Height = 180
      Caption = 'Gain(dB)'
      object AbDialChan1: TAbDial
        Left = 16
        Top = 18
        Width = 90
        Height = 78
        Caption = 'Channel1'
        Min = -50
        Max = 50
        Value = 0
        ValueFormat = '##0.0'
        ValueUnit = '%'
        ScaleSteps = 5
        ScaleSubSteps = 2
        OnClick = AbDialChan1Click
        OnValueChange = AbDialChan1ValueChange
      end
      object AbDialChan2: TAbDial
        Left = 16
        Top = 98
        Width = 90
        Height = 78
        Caption = 'Channel 2'
        Min = -50
        Max = 50
        Value = 0
        ValueFormat = '##0.0'
        ValueUnit = '%'
        ScaleSteps = 5
        ScaleSubSteps = 2
        OnClick = AbDialChan2Click
        OnValueChange = AbDialChan2ValueChange
      end
    end
    object GroupBox3: TGroupBox
      Left = 4
      Top = 188
      Width = 123
      Height = 56
      Caption = 'Vertical (Hz)'
      object VerticalPointsMemo: TMemo
        Left = 12
        Top = 20
        Width = 64
        Height = 24
        Color = clBlack
        Font.Color = clLime
        Lines.Strings = (
          '8')
        ReadOnly = True
      end
      object VerticalPtsUpDn: TUpDown
        Left = 80
        Top = 20
        Width = 17
        Height = 24
        Min = 1
        Max = 8
        Position = 1
        OnClick = VerticalPtsUpDnClick
      end
    end
    object GroupBox1: TGroupBox
      Left = 4
      Top = 248
      Width = 123
      Height = 96
      Caption = 'Enable'
      object Label1: TLabel
        Left = 12
        Top = 18
        Width = 24
        Height = 13
        Caption = '1'
      end
      object Label2: TLabel
        Left = 50
        Top = 18
        Width = 24
        Height = 13
        Caption = '2'
      end
      object Label3: TLabel
        Left = 88
        Top = 18
        Width = 24
        Height = 13
        Caption = 'Run'
      end
      object Chan1EnableSw: TAbRockerSwitch
        Left = 6
        Top = 32
        Width = 30
        Height = 56
        Checked = False
        ColorOn = clLime
        ColorOff = clGreen
        OnClick = Chan1EnableSwClick
      end
      object Chan2EnableSw: TAbRockerSwitch
        Left = 44
        Top = 32
        Width = 30
        Height = 56
        Checked = False
        ColorOn = clLime
        ColorOff = clGreen
        OnClick = Chan2EnableSwClick
      end
      object AbSpectrumSw: TAbRockerSwitch
        Left = 82
        Top = 32
        Width = 30
        Height = 56
        Checked = True
        ColorOn = clLime
        ColorOff = clGreen
        OnClick = AbSpectrumSwClick
      end
    end
  end
  object SpectrumImagePanel: TPanel
    Left = 133
    Top = 0
    Width = 516
    Height = 411
    Align = alRight
    BevelOuter = bvNone
    Color = clBlack
    OnResize = SpectrumImagePanelResize
    object SpectrumBox: TPaintBox
      Left = 0
      Top = 0
      Width = 516
      Height = 411
      Align = alClient
      OnPaint = SpectrumBoxPaint
    end
  end
  object MainMenu2: TMainMenu
    object Options1: TMenuItem
      Caption = 'Options'
      object CopyForm1: TMenuItem
        Caption = 'Copy Form to Clipboard'
        OnClick = CopyForm1Click
      end
      object SaveForm1: TMenuItem
        Caption = 'Save Form to File'
        OnClick = SaveForm1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object CopyGraphic1: TMenuItem
        Caption = 'Copy Graphic to Clipboard'
        OnClick = CopyGraphic1Click
      end
      object SaveGraphic1: TMenuItem
        Caption = 'Save Graphic to File'
        OnClick = SaveGraphic1Click
      end
    end
  end
  object SaveGraphicsDialog3: TSaveDialog
    DefaultExt = '.bmp'
    Filter = 'Bitmap Files|*.bmp|All Files|*.*'
  end
end
