object BallForm: TBallForm
  Left = 0
  Top = 0
  AutoScroll = False
  BorderStyle = bsSizeable
  Caption = 'Training Ball'
  ClientHeight = 318
  ClientWidth = 420
  Color = clSilver
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = False
  OnResize = FormResize
  OnShow = FormShow
  object VertLinePanel: TPanel
    Left = 214
    Top = 0
    Width = 2
    Height = 325
    BevelOuter = bvNone
    Color = clBlack
  end
  object HorzLinePanel: TPanel
    Left = 0
    Top = 142
    Width = 428
    Height = 2
    BevelOuter = bvNone
    Color = clBlack
  end
  object AbBallLED: TAbLED
    Left = 194
    Top = 117
    Width = 43
    Height = 39
    ColorOn = clRed
    ColorOff = clRed
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Close1: TMenuItem
        Caption = 'Close'
        OnClick = Close1Click
      end
    end
    object Direction1: TMenuItem
      Caption = 'Direction'
      object UP1: TMenuItem
        Caption = 'UP Only'
        OnClick = UP1Click
      end
      object DownOnly1: TMenuItem
        Caption = 'Down Only'
        OnClick = DownOnly1Click
      end
      object LeftOnly1: TMenuItem
        Caption = 'Left Only'
        OnClick = LeftOnly1Click
      end
      object RightOnly1: TMenuItem
        Caption = 'Right Only'
        OnClick = RightOnly1Click
      end
      object UpDown1: TMenuItem
        Caption = 'Up/Down'
        OnClick = UpDown1Click
      end
      object LeftRight1: TMenuItem
        Caption = 'Left/Right'
        OnClick = LeftRight1Click
      end
      object Both1: TMenuItem
        Caption = 'Both'
        Checked = True
        OnClick = Both1Click
      end
    end
  end
end
