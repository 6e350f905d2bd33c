object FreqCntrForm2: TFreqCntrForm2
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Frequency 2'
  ClientHeight = 100
  ClientWidth = 200
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 184
    Height = 84
    Color = clSilver
    object Panel4: TPanel
      Left = 8
      Top = 8
      Width = 168
      Height = 68
      Color = clBlack
      object Label9: TLabel
        Left = 8
        Top = 4
        Width = 152
        Height = 13
        Alignment = taCenter
        Caption = 'Frequency (Hz)'
        Font.Color = clWhite
      end
      object FrequencyMemo: TMemo
        Left = 8
        Top = 22
        Width = 152
        Height = 40
        Alignment = taCenter
        BorderStyle = bsNone
        Color = clBlack
        Font.Color = clAqua
        Font.Height = -27
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        Hint = 'Type in a Frequency Value'
        Lines.Strings = (
          '0000')
        ParentShowHint = False
        WantReturns = False
        ReadOnly = True
        ShowHint = True
        WordWrap = False
      end
    end
  end
end
